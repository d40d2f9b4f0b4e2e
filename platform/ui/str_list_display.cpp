// CStrList::DisplayList: a list shown as text, as there are no windows.
#include <string>

#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"

void CStrList::DisplayList(const char* title) const {
  std::string text = std::string(title != nullptr ? title : "") + "\n";
  for (const std::string& entry : Texts()) text += "  " + entry + "\n";
  pl::ui::WriteText(text);
}
