// The host's round trip: make a small data share through the interfaces the
// record layer uses, save it, open it again and print it.
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/com/text.h"
#include "platform/fs/files.h"
#include "platform/fs/output_file.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/schema.h"
#include "platform/vdb/top.h"

namespace pl::vdb {
namespace {

using pl::com::ComPtr;
using pl::com::ScopedSafeArray;
using pl::com::ScopedVariant;
using pl::com::UniqueBstr;

constexpr wchar_t kTestStreamClass[] = L"C207F388-5BE1-4AA2-AD7C-357A0731FA7F";
constexpr wchar_t kRealMember[] = L"af848d7d-586a-4438-9cf5-4f9dc2bdf7be";
constexpr wchar_t kIntegerMember[] = L"0998552d-31cf-4a22-80a5-d0f6a183b4c9";
constexpr wchar_t kFlagMember[] = L"03ead80e-6abe-4c03-9e32-ecd1ddff1b60";
constexpr wchar_t kTextMember[] = L"e6bba5e6-4cd2-432c-9366-9ac9574e9752";
constexpr wchar_t kReferenceMember[] = L"ec6cf705-aba0-4a1b-b4ae-8d549587faca";
constexpr wchar_t kRealArrayMember[] = L"9da2dc47-c351-4fba-a825-b04f8491aaa9";
constexpr wchar_t kAppend[] = L"3F9CB685-35D7-4328-B775-09BD12A7A1AE";

// Stops the round trip at the first failure, saying which step failed.
struct Step {
  std::ostream& out;
  bool ok = true;
  // The call that gave hr has already run by the time this is entered, so later steps still
  // execute after a failure unless the caller tests the answer. The answer is the state of the
  // whole trip, not of this step: once a write has failed, a later successful write still gets
  // false. Only the first failure is printed, since ok is never set back to true.
  bool operator()(HRESULT hr, const char* what) {
    if (ok && FAILED(hr)) {
      out << "failed to " << what << ": " << pl::com::WideToNarrow(pl::com::TakeErrorDescription()) << '\n';
      ok = false;
    }
    return ok;
  }
};

// Takes over the items: each is copied into the array and then cleared, so callers pass freshly
// made variants and must not clear them again. The caller owns the array that is returned.
SAFEARRAY* VariantArray(std::initializer_list<VARIANT> items) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  LONG index = 0;
  for (VARIANT item : items) {
    // SafeArrayPutElement stores its own copy of the variant, including its string, so the
    // original has to be cleared next or it would leak.
    SafeArrayPutElement(array, &index, &item);
    VariantClear(&item);
    ++index;
  }
  return array;
}

// Consumes the value whether or not the write succeeds. A caller can therefore pass a new variant
// inline, but must not use or clear it afterwards.
HRESULT SetValue(IVdbRecord* record, const wchar_t* property, VARIANT value) {
  const UniqueBstr name(property);
  const HRESULT hr = record->SetValue(name.Get(), value);
  VariantClear(&value);
  return hr;
}

// The path has two elements, the array member and then the append identifier; the entry's key and
// value travel separately as the method's arguments. The scoped arrays release both after the
// call.
HRESULT AppendEntry(IVdbRecord* record, std::wstring_view key, double value) {
  const ScopedSafeArray path(VariantArray({pl::com::MakeBstrVariant(kRealArrayMember), pl::com::MakeBstrVariant(kAppend)}));
  const ScopedSafeArray arguments(VariantArray({pl::com::MakeBstrVariant(key), pl::com::MakeR8Variant(value)}));
  ScopedVariant result;
  return record->CallMethodPath(path.Get(), arguments.Get(), result.Receive());
}

// Failures are printed by step as they happen, so the E_FAIL answered here carries no further
// detail. The local interface pointers are released on return, before the caller renames the file.
HRESULT Build(IVdbManager* manager, const std::wstring& path, Step& step) {
  ComPtr<IVdbTop> top;
  const UniqueBstr file(path);
  if (!step(manager->Open(file.Get(), VdbOpenCreate, top.Receive()), "create the data share")) return E_FAIL;
  ComPtr<IVdbRecord> feed;
  ComPtr<IVdbRecord> product;
  const UniqueBstr stream_class(kTestStreamClass);
  // Looking up a class identifier makes a new record, so the same call made twice yields two
  // separate records, feed and product.
  step(top->Lookup(stream_class.Get(), feed.Receive()), "create a record");
  step(top->Lookup(stream_class.Get(), product.Receive()), "create a record");
  // The writes below dereference both records, so the build cannot go on without them.
  if (!step.ok) return E_FAIL;
  VARIANT flag;
  VariantInit(&flag);
  flag.vt = VT_BOOL;
  flag.boolVal = 1;
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_DISPATCH;
  // The temporary copy adds a reference and Detach hands it to the variant. SetValue releases that
  // one when it clears the variant, while product keeps its own for the later write.
  reference.pdispVal = ComPtr<IVdbRecord>(product).Detach();
  step(SetValue(feed.Get(), kRealMember, pl::com::MakeR8Variant(101325.0)), "write a real");
  step(SetValue(feed.Get(), kIntegerMember, pl::com::MakeI4Variant(3)), "write an integer");
  step(SetValue(feed.Get(), kFlagMember, flag), "write a flag");
  step(SetValue(feed.Get(), kTextMember, pl::com::MakeBstrVariant(L"FEED")), "write a text");
  step(SetValue(feed.Get(), kReferenceMember, reference), "write a reference");
  ComPtr<IVdbRecord> root;
  step(top->GetTopRecord(root.Receive()), "read the top record");
  // When no top record was obtained there is nothing to write to; a failed call has already been
  // noted by step.
  if (root) {
    VARIANT to_feed;
    VariantInit(&to_feed);
    to_feed.vt = VT_DISPATCH;
    to_feed.pdispVal = ComPtr<IVdbRecord>(feed).Detach();
    step(SetValue(root.Get(), kReferenceMember, to_feed), "write a reference");
  }
  step(SetValue(product.Get(), kTextMember, pl::com::MakeBstrVariant(L"PRODUCT")), "write a text");
  step(AppendEntry(feed.Get(), L"WATER", 0.25), "append to an array");
  step(AppendEntry(feed.Get(), L"ETHANOL", 0.75), "append to an array");
  step(SetRecordType(feed.Get(), L"Material"), "set a type text");
  step(top->Save(), "save the data share");
  return step.ok ? S_OK : E_FAIL;
}

void PrintValue(std::ostream& out, const Value& value) {
  struct Printer {
    std::ostream& out;
    void operator()(std::monostate) const { out << "(empty)"; }
    // A stream with default settings shows six significant digits: 101325.0 prints as 101325, but
    // 1234567.0 would print as 1.23457e+06.
    void operator()(double number) const { out << number; }
    void operator()(LONG number) const { out << number; }
    void operator()(bool flag) const { out << (flag ? "true" : "false"); }
    void operator()(const std::wstring& text) const { out << '"' << pl::com::WideToNarrow(text) << '"'; }
    // Prints only the identifier and does not follow the reference, so records that refer to each
    // other cannot send the printing round in circles.
    void operator()(const RecordRef& record) const {
      out << "record " << (record ? pl::com::WideToNarrow(FormatKey(record->id())) : std::string("(none)"));
    }
  };
  // std::visit needs a matching operator for each alternative the value can hold, so a new kind of
  // value needs one in Printer too.
  std::visit(Printer{out}, value.data);
}

void Print(const DataShare& share, std::ostream& out) {
  // The records are listed by GUID because the share's hash table has no dependable order of its
  // own.
  const std::vector<RecordObject*> records = share.RecordsInKeyOrder();
  out << "data share \"" << share.file().string() << "\": " << records.size() << " records\n";
  for (const RecordObject* record : records) {
    out << "record " << pl::com::WideToNarrow(FormatKey(record->id())) << " type "
        << pl::com::WideToNarrow(record->ObjectType()) << (record == share.top_record() ? " (top record)" : "") << '\n';
    for (const RecordObject::Property& property : record->properties()) {
      out << "  " << pl::com::WideToNarrow(FormatKey(property.key)) << ": ";
      // A property with entries is an array and its single value is ignored; without entries the
      // single value is printed.
      if (!property.entries) {
        PrintValue(out, property.value);
        out << '\n';
        continue;
      }
      out << "array of " << property.entries->size() << '\n';
      for (std::size_t location = 0; location < property.entries->size(); ++location) {
        // Locations count from zero, so a first entry with the text key WATER and the real 0.25
        // prints as [0] "WATER" = 0.25.
        out << "    [" << location << "] ";
        PrintValue(out, (*property.entries)[location].key);
        out << " = ";
        PrintValue(out, (*property.entries)[location].value);
        out << '\n';
      }
    }
  }
}

}  // namespace

int DemoRoundTrip(std::string_view path, std::ostream& out) {
  // Registration has to come before CoCreateInstance below, which finds the manager class through
  // it.
  RegisterEngine();
  Step step{out};
  // The share may be named anywhere: the user's files stay theirs.
  if (const Status target = pl::fs::CheckOutputTarget(path); !target.ok()) {
    out << target.message() << '\n';
    return 1;
  }
  // The new share is built in a folder of its own beside the target and
  // takes the target's name only once saved whole: a failure on the way
  // leaves the user's file as it was.
  const auto target = pl::fs::ResolveForWrite(path);
  if (!target.ok()) {
    out << "failed to create the data share: " << target.status().message() << '\n';
    return 1;
  }
  // A bare name such as a.vds has no parent path, so the current folder stands in for it. Working
  // beside the target also lets the finished file be moved by a rename within one folder tree.
  const std::filesystem::path dir = target->has_parent_path() ? target->parent_path() : std::filesystem::path(".");
  auto work = pl::fs::TempDirectory::Create(".vds-demo", dir.string());
  if (!work.ok()) {
    out << "failed to create the data share: " << work.status().message() << '\n';
    return 1;
  }
  // Declared after the temporary folder, so the manager is released before that folder object is
  // destroyed.
  ComPtr<IVdbManager> manager;
  if (!step(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                             reinterpret_cast<void**>(manager.Receive())),
            "create the database manager")) {
    return 1;
  }
  const std::filesystem::path built = work->path() / "share.vds";
  // Nothing is printed here, because step has already reported the failure inside Build.
  if (FAILED(Build(manager.Get(), pl::com::NarrowToWide(built.string()), step))) return 1;
  if (const Status moved = pl::fs::RenamePath(built, *target); !moved.ok()) {
    out << "cannot replace " << path << ": " << moved.message() << '\n';
    return 1;
  }
  const std::wstring wide_path = pl::com::NarrowToWide(path);
  ComPtr<IVdbTop> top;
  const UniqueBstr file(wide_path);
  // Opens the final path rather than the built one, so what is printed has been through the save
  // and the rename.
  if (!step(manager->Open(file.Get(), VdbOpenExisting, top.Receive()), "open the saved data share")) return 1;
  // The share belongs to the top object, so top must stay held until Print has finished.
  Print(TopObject::FromInterface(top.Get())->share(), out);
  return 0;
}

}  // namespace pl::vdb
