// The object-file loader: keyed access to the object files of a scenario by
// file name, with the entry points and calling forms of the project layer.
// A file name has no extension ("proj" is "proj.aee" on disk), and is bare
// (the current directory) or carries a path with either separator; letter
// case does not matter. Object and slot names are exact texts.
//
// Every entry point answers 1 for success and 0 for failure and records the
// outcome for _pl_ld_55 (3: no such slot; see LoadError). Writes go into the
// file's open transaction. A close by name (_pl_ld_33, _pl_ld_34, _pl_af3_4,
// _pl_af3_5) keeps what was written for every later open in this process;
// l_obj_commit, a copy (_pl_ld_36) and a delete (_pl_ld_26) are the commit
// points that make it durable and visible to other processes, each file one
// transaction between two of them.
//
// Entry points that fill a caller's buffer without being told its size write
// at most the largest size their callers give (the k...Size constants), cut
// on a UTF-8 character boundary and answering 0 (kTooLong) when the value
// does not fit. New code uses the sized forms in pl::objstore.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/load_error.h"

inline constexpr std::size_t kSlotTextBufferSize = 131072;   // _pl_ld_10
inline constexpr std::size_t kSlotNamesBufferSize = 514000;  // _pl_ld_6
inline constexpr std::size_t kParentsBufferSize = 6144;      // _pl_ld_7
inline constexpr std::size_t kTypedTextBufferSize = 6144;    // _pl_ld_8 text
inline constexpr std::size_t kUnitsBufferSize = 32;          // _pl_ld_8 units
inline constexpr std::size_t kFirstLineBufferSize = 512;     // _pl_af3_25

// Starts the loader; there is nothing to start, 1.
PL_EXPORT int _pl_ld_3();

// Files.
PL_EXPORT int _pl_ld_57(const char* file);  // is it open
PL_EXPORT int _pl_ld_31(const char* file);  // open for reading (0 when missing)
PL_EXPORT int _pl_ld_32(const char* file);  // open for writing (0 when missing or read-only)
PL_EXPORT int _pl_ld_33(const char* file);  // close, keeping what was written
PL_EXPORT int _pl_ld_34(const char* file);  // save and close (as _pl_ld_33 until a commit point)
PL_EXPORT int _pl_ld_22(const char* file);  // create (on disk at once), left open; 0 when it exists
PL_EXPORT int _pl_ld_26(const char* file);  // delete (closing it first, without saving)
PL_EXPORT int _pl_ld_36(const char* source, const char* target);  // copy a file over another
// The object file `file` made anew from the text-form file at `text_path`
// (object_text.h), closed again. A text file that is missing, malformed or
// cut short loads nothing: the object file is then left empty, never holding
// objects of an earlier load, and the answer is 0.
PL_EXPORT int _pl_ld_50(const char* file, const char* text_path);
// Adds the objects of the text-form file at `text_path` to the object file
// `file` (made when missing; a slot present already takes the new value), as
// a whole or, when the text file is missing or malformed, not at all. The
// file stays open when it was open before, else it is closed again.
PL_EXPORT int _pl_ld_53(const char* file, const char* text_path);

// Objects of an open file.
PL_EXPORT int _pl_ld_27(const char* file, const char* object);  // exists
// Creates an object; `parents` (one name a line, may be empty or null) is
// what _pl_ld_7 gives back. An existing object is kept as it is.
PL_EXPORT int _pl_ld_20(const char* file, const char* object, const char* parents);
PL_EXPORT int _pl_ld_25(const char* file, const char* object);  // delete with its slots
// The object's parent names, one a line (kParentsBufferSize).
PL_EXPORT int _pl_ld_7(const char* file, const char* object, char* buffer);

// Slots.
// The slot's text form (see text_form.h) into `buffer` (kSlotTextBufferSize);
// on failure `default_text` (or "") is copied there instead. A number slot
// reads as its number and units; a list as its text list.
PL_EXPORT int _pl_ld_10(const char* file, const char* object, const char* slot, char* buffer,
                        const char* default_text);
// A number slot's number; a text or list slot fails (kWrongType).
PL_EXPORT int _pl_ld_9(const char* file, const char* object, const char* slot, double* value);
PL_EXPORT int _pl_ld_13(const char* file, const char* object, const char* slot, const char* text);
PL_EXPORT int _pl_ld_12(const char* file, const char* object, const char* slot, double value,
                        const char* units = nullptr);
// Adds an empty text slot; an existing slot is kept as it is.
PL_EXPORT int _pl_ld_21(const char* file, const char* object, const char* slot);
PL_EXPORT int _pl_ld_24(const char* file, const char* object, const char* slot);
// The object's slot names as a text list, one a line (kSlotNamesBufferSize).
PL_EXPORT int _pl_ld_6(const char* file, const char* object, char* buffer);
// A typed read: `*type` gets one letter ('f' number, 'x' text, 'l' list; no
// terminating zero is written), `number` and `units` (kUnitsBufferSize) the
// number, `text` (kTypedTextBufferSize) the text form.
PL_EXPORT int _pl_ld_8(const char* file, const char* object, const char* slot, char* text, char* type,
                       double* number, char* units);

// The last outcome: 0 none, 3 no such slot (LoadError).
PL_EXPORT int _pl_ld_55();

// The list interface used on the simulation-case files.
PL_EXPORT int _pl_af3_2(const char* file);                      // open
PL_EXPORT int _pl_af3_4(const char* file);                      // save and close
PL_EXPORT int _pl_af3_5(const char* file);                      // close
PL_EXPORT int _pl_af3_32(const char* file, const char* object);  // object exists
// The text before the first line feed (kFirstLineBufferSize).
PL_EXPORT int _pl_af3_25(const char* text, char* out);
// Looks an object up in an open file as the error code of the list
// interface: 0 (no error) when the object exists, 1 when it does not or the
// file is not open. Note the sense: the opposite of _pl_af3_32.
PL_EXPORT int _pl_af3_7(const char* file, const char* object);
// A slot's text form into `buffer` of `size` bytes (cut to fit, answering 0
// then); "" and 0 when the slot cannot be read.
PL_EXPORT int _pl_af3_9(const char* file, const char* object, const char* slot, char* buffer, std::size_t size);

// A list object: its slot names as a new list (free it with list2_delete);
// null when the file is not open or has no such object.
PL_EXPORT CStrList* lo_load_list2(const char* file, const char* name);
// All slots of an object as two new parallel lists, names and text forms
// (free both with list2_delete); 0 with both set to null on failure.
PL_EXPORT int lo_load_list2_all(const char* file, const char* object, CStrList** names, CStrList** values);
// The slot names of an object in byte order, as a new list (free it with
// list2_delete); null when the file is not open or has no such object.
PL_EXPORT CStrList* lo_load_list2_sorted(const char* file, const char* object);
// Writes each name of `names` as a slot of the object (made when missing) in
// the file open for writing, with the value at the same position of
// `values` read back from its text form (a missing value is an empty text).
// Slots of the object that the names do not hold are kept. 1/0.
PL_EXPORT int lo_unload_list2_all(const char* file, const char* object, const CStrList* names, const CStrList* values);

// Commits every open object file; 1 when all were committed.
PL_EXPORT int l_obj_commit(int flag = 1);

namespace pl::objstore {

// Sized forms of the entry points above, for new code.
PL_EXPORT int ReadSlotText(const char* file, const char* object, const char* slot, char* buffer,
                           std::size_t size, const char* default_text);
// The slot's text form, whatever its length, up to its first NUL; `text` is
// left as it was on failure.
PL_EXPORT int ReadSlotText(const char* file, const char* object, const char* slot, std::string& text);
PL_EXPORT int ReadSlotNames(const char* file, const char* object, char* buffer, std::size_t size);
// The names of the object's slots that begin with `prefix`, in write order,
// found without reading the object's other slots; `names` is left as it was
// on failure.
PL_EXPORT int ReadSlotNamesWithPrefix(const char* file, const char* object, const char* prefix,
                                      std::vector<std::string>& names);
PL_EXPORT int ReadParentNames(const char* file, const char* object, char* buffer, std::size_t size);
PL_EXPORT int ReadSlotTyped(const char* file, const char* object, const char* slot, char* text,
                            std::size_t text_size, char* type, double* number, char* units,
                            std::size_t units_size);
PL_EXPORT int CopyFirstLine(const char* text, char* out, std::size_t size);

// Copies `text` into `buffer` of `size` bytes, zero-terminated; a text that
// does not fit is cut on a UTF-8 character boundary and answers false.
PL_EXPORT bool CopyText(std::string_view text, char* buffer, std::size_t size);

// _pl_ld_50 and _pl_ld_53 answering the outcome, for new code.
PL_EXPORT Status LoadObjectText(const char* file, const char* text_path);
PL_EXPORT Status AddObjectText(const char* file, const char* text_path);

// The last outcome of the loader (and of the base classes that use it).
PL_EXPORT LoadError LastError();
PL_EXPORT const char* LastErrorMessage();
// Records an outcome; for the base classes, which report through the same channel.
void RecordOutcome(LoadError code, std::string message = {});

}  // namespace pl::objstore
