// CplLibrary: the fixed-column field routines of library text files, as
// members over the routines the file readers and writers share.
#include "project/libraries/cpl_library.h"
#include "project/libraries/library_fields.h"

namespace fields = pl::libraries;

// The fields:: qualifier has to stay in each of these members: inside the class an unqualified
// call would find the member of the same name first, so the member would call itself without end
// instead of reaching the shared routine.
int CplLibrary::CopyIntoMyString(char* destination, const char* source, int first, int last, int size) {
  return fields::CopyIntoMyString(destination, source, first, last, size);
}
int CplLibrary::match_strings(const char* a, const char* b, int count) { return fields::match_strings(a, b, count); }
int CplLibrary::match_strings(const char* a, const char* b) { return fields::match_strings(a, b); }
int CplLibrary::match_vs_blanks_and_eos(const char* text, int count) {
  return fields::match_vs_blanks_and_eos(text, count);
}
int CplLibrary::GetDataField(char* field, const char* line, int size, int first, int last) {
  return fields::GetDataField(field, line, size, first, last);
}
void CplLibrary::CleanTemp(char* buffer, int count) { fields::CleanTemp(buffer, count); }
int CplLibrary::VerifyValidityOfrefID(CplString* id, int limit) { return fields::VerifyValidityOfrefID(id, limit); }
// The identifier comes by value, so this overload works on its own copy and the caller's text
// stays as it was. Copy_Database_Entry calls it for both identifiers and gives up on a 0 before it
// loads anything.
int CplLibrary::VerifyValidityOfrefID(CplString id, int limit) { return fields::VerifyValidityOfrefID(id, limit); }
int CplLibrary::GoodStringValue(CplString* text, int first, int last) {
  return fields::GoodStringValue(text, first, last);
}
int CplLibrary::GoodStringValue(CplString* text, int limit) { return fields::GoodStringValue(text, limit); }
int CplLibrary::GoodStringValue(CplString* text) { return fields::GoodStringValue(text); }
// Copy_Database_Entry passes its by-value parameters here and goes on with the changed texts, so
// "a00001" is checked, loaded and compared as "A00001".
int CplLibrary::ConvertToUpper(CplString* text) { return fields::ConvertToUpper(text); }
int CplLibrary::FormatNumberData(double value, char* buffer, int kind, int width) {
  return fields::FormatNumberData(value, buffer, kind, width);
}
int CplLibrary::TrimZerosFromTheRight(char* buffer, int length) {
  return fields::TrimZerosFromTheRight(buffer, length);
}
int CplLibrary::FitDoubleDataIntoTheSlot(double value, char* buffer, int length, int first, int last) {
  return fields::FitDoubleDataIntoTheSlot(value, buffer, length, first, last);
}
