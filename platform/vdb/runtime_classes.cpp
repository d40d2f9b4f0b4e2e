/*
 * Supplies the record classes that must exist even when no generated table provides them, and
 * hands out their keys. A constant table links each class to its base by GUID and to its own
 * members. RegisterRuntimeClasses walks that table and adds the classes the registry lacks, so it
 * belongs after the generated tables have been handed over. RuntimeClasses reads keys from the
 * same table by position and does not consult the registry.
 */
#include "platform/vdb/runtime_classes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

// The names of these members are not known; each is identified by its
// property GUID, which serves as its name.
#define PL_VDB_MEMBER(guid, type) VariableSpec{guid, guid, type}

// Since the GUID doubles as the name, a lookup by variable name must be given the GUID text for
// these members. Row order matters too, because it sets the locations at which reflection finds
// them.
constexpr VariableSpec kBlockMembers[] = {
    PL_VDB_MEMBER("4e87a2bd-421b-4b63-8ed8-79e387678252", "c"),
    PL_VDB_MEMBER("80803248-6b52-4a49-9328-788e4e58db34", "c"),
    PL_VDB_MEMBER("b6fec974-2f6f-4339-bfcd-45d1d91b3c26", "o"),
    PL_VDB_MEMBER("2348d9d1-decf-4beb-b6cf-571f5f38f08c", "r"),
    PL_VDB_MEMBER("2a6bf3bc-c8a1-42b2-b1cb-b8deca24df04", "a"),
    PL_VDB_MEMBER("5afcce95-57b9-450c-81ac-9ed152bb5232", "a"),
    PL_VDB_MEMBER("e4cbe853-9062-4bb1-ac6f-d226cf5c9897", "a"),
    PL_VDB_MEMBER("24a65d64-3fde-4edc-a8cd-09b43e27401d", "o"),
    PL_VDB_MEMBER("dcf2c6b0-3066-4d4f-962b-d08017020789", "a"),
    PL_VDB_MEMBER("244cae44-80a9-414f-bee8-0f25bc9b56ed", "a"),
    PL_VDB_MEMBER("30a56509-48a1-4571-a842-10502ed3b074", "r"),
    PL_VDB_MEMBER("4f8c3823-7660-482e-a439-6ae2eae8acdd", "a"),
    PL_VDB_MEMBER("59ecc3fc-7af0-4c08-b2bf-91786a4910e0", "a"),
};

// These follow the members inherited from VcpBlock. With the tables here, the 13 block members
// take locations 0 to 12 and these 26 take 13 to 38, so a row added to kBlockMembers moves all of
// them.
constexpr VariableSpec kUoBlockMembers[] = {
    PL_VDB_MEMBER("0166c803-6d3d-4a02-bab4-de58f7d4b941", "c"),
    PL_VDB_MEMBER("a3da3c17-3e51-405a-82e7-34ec62228700", "r"),
    PL_VDB_MEMBER("1487165f-f7a3-49bc-bbac-aee3ae992f64", "r"),
    PL_VDB_MEMBER("7b111d65-da85-4901-8de4-ca23b80573eb", "r"),
    PL_VDB_MEMBER("1649c0d6-6c84-49c3-8fd5-517930921b70", "r"),
    PL_VDB_MEMBER("8603f6e7-a35f-4d60-8be5-355a695d4ded", "r"),
    PL_VDB_MEMBER("a158a17b-894a-42c5-a511-354304000b47", "r"),
    PL_VDB_MEMBER("6bc5753a-0620-46cf-864d-6685d03a7fce", "r"),
    PL_VDB_MEMBER("c1588302-6266-4759-83ce-0304b39bc880", "r"),
    PL_VDB_MEMBER("39cf37ab-c038-45c3-b95e-480b422901b7", "b"),
    PL_VDB_MEMBER("399248a9-d286-4878-8317-089635e8b44d", "b"),
    PL_VDB_MEMBER("8a966293-3e8a-4ce6-a947-995dae50b7bd", "b"),
    PL_VDB_MEMBER("e3197534-fa65-46f1-9569-bf68586809be", "b"),
    PL_VDB_MEMBER("a3a1b82b-79c9-489d-bb1e-070fcf89444a", "b"),
    PL_VDB_MEMBER("47acee2d-56cc-4773-b7e2-ee20225eec53", "a"),
    PL_VDB_MEMBER("3fbb0161-5402-450c-92a0-50c73354ec34", "r"),
    PL_VDB_MEMBER("77d7a26b-159c-44ce-bb4e-e551d2e9a3da", "r"),
    PL_VDB_MEMBER("c5a58d9f-1dee-4b0d-83d7-ed2e740fa596", "r"),
    PL_VDB_MEMBER("d3324707-b9e9-40db-81bc-f4be34564c62", "r"),
    PL_VDB_MEMBER("758decfc-d8c5-4cca-9419-721473f63cd8", "r"),
    PL_VDB_MEMBER("862eb06a-1dba-404d-9c0b-8800158186c4", "r"),
    PL_VDB_MEMBER("2a0d3713-0861-459c-9198-69448c3135b6", "r"),
    PL_VDB_MEMBER("552cdf53-26d4-4ec6-b2d9-a3e70d02f382", "r"),
    PL_VDB_MEMBER("abee97fc-c235-4243-97b2-f443629ecaff", "o"),
    PL_VDB_MEMBER("c22c32b2-4bef-467b-beaf-e3b367ee7e9e", "o"),
    PL_VDB_MEMBER("a6c5d616-2bf8-4ba3-bd64-a787db42b791", "c"),
};

constexpr VariableSpec kTestStreamMembers[] = {
    PL_VDB_MEMBER("af848d7d-586a-4438-9cf5-4f9dc2bdf7be", "r"),
    PL_VDB_MEMBER("0998552d-31cf-4a22-80a5-d0f6a183b4c9", "i"),
    PL_VDB_MEMBER("03ead80e-6abe-4c03-9e32-ecd1ddff1b60", "b"),
    PL_VDB_MEMBER("e6bba5e6-4cd2-432c-9366-9ac9574e9752", "c"),
    PL_VDB_MEMBER("ec6cf705-aba0-4a1b-b4ae-8d549587faca", "o"),
    PL_VDB_MEMBER("333dcd8d-fc3a-406d-8f10-dea8e75d7ea7", "a"),
    PL_VDB_MEMBER("557b78b2-d1d8-48bd-a576-63641513cea5", "a"),
    PL_VDB_MEMBER("9da2dc47-c351-4fba-a825-b04f8491aaa9", "a"),
    PL_VDB_MEMBER("7c2c6db8-4ea6-4198-b899-3b7d7b04946b", "a"),
    PL_VDB_MEMBER("c76e255a-ab1f-435a-a8d6-a94a263cd438", "r"),
    PL_VDB_MEMBER("db0b17a3-4e13-4b5f-b4f2-b18b6bd0f59d", "r"),
};

// The single own member comes after the 11 inherited from VcpTestStream, at location 11.
constexpr VariableSpec kTestStreamInheritMembers[] = {
    PL_VDB_MEMBER("2cf7ad59-c2d6-4b00-8472-1bf86d6e7304", "a"),
};

#undef PL_VDB_MEMBER

// These three are used both as a class's own GUID and as the base of another, so one constant
// keeps the two uses the same.
constexpr const char* kBase = "04EFB39B-F3E2-451F-8D03-914319B89772";
constexpr const char* kBlock = "9D89EB47-491E-46D2-972E-6F78C9F34042";
constexpr const char* kTestStream = "C207F388-5BE1-4AA2-AD7C-357A0731FA7F";

// Each base stands before the classes derived from it. RuntimeClasses picks rows by index, so
// inserting or moving a row here means changing the indexes there as well.
constexpr RecordClassSpec kRuntimeClasses[] = {
    {"VcpBase", kBase, "", {}},
    {"VcpBlock", kBlock, kBase, kBlockMembers},
    {"VcpUoBlock", "8195E9D3-E924-4446-9B99-E409330795A2", kBlock, kUoBlockMembers},
    {"VcpDataMover", "F46A5C18-C272-4101-BCF1-BAB8213197C8", kBase, {}},
    {"VcpSynchronizer", "BBBB9796-3B88-465E-B815-33371D7E9320", kBase, {}},
    {"VcpTestStream", kTestStream, kBase, kTestStreamMembers},
    {"VcpTestStreamInherit", "05019012-6EA9-44BD-97FE-BF69232C3E87", kTestStream, kTestStreamInheritMembers},
};

}  // namespace

void RegisterRuntimeClasses() {
  // A second call finds every class present and adds nothing. The lookup also brings in tables
  // that are still waiting to be registered, so their entries are seen before this table's.
  for (const RecordClassSpec& spec : kRuntimeClasses) {
    // A class the generated tables registered already keeps its fuller entry.
    if (Schema::Find(KeyFromLiteral(spec.class_guid)) != nullptr) continue;
    const Status status = Schema::Register(spec);
    // A failure can only come from the constant table above, not from user input, so the process
    // stops with the reason on stderr instead of running without a class.
    if (!status.ok()) {
      std::fprintf(stderr, "runtime record class table: %s\n", status.message().c_str());
      std::abort();
    }
  }
}

// The keys are parsed once, on the first call, and the reference stays good for the life of the
// process. They come from the GUID text alone, so they hold whichever table registered the class,
// and even before any has.
const RuntimeClassIds& RuntimeClasses() {
  // Rows 0 to 6 fill the members of RuntimeClassIds in declaration order, so the struct and
  // kRuntimeClasses must list the classes in the same order.
  static const RuntimeClassIds ids{
      KeyFromLiteral(kRuntimeClasses[0].class_guid), KeyFromLiteral(kRuntimeClasses[1].class_guid),
      KeyFromLiteral(kRuntimeClasses[2].class_guid), KeyFromLiteral(kRuntimeClasses[3].class_guid),
      KeyFromLiteral(kRuntimeClasses[4].class_guid), KeyFromLiteral(kRuntimeClasses[5].class_guid),
      KeyFromLiteral(kRuntimeClasses[6].class_guid),
  };
  return ids;
}

}  // namespace pl::vdb
