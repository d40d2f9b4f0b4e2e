// Inside the project layer: which equipment can be sized interactively and
// with which sizing template, as the facade's members of the same names give
// them. The members hand over to these.
#pragma once

namespace pl::facade {

int IsExpertAvailable2(const char* category, const char* type, const char* item_type);
// The template name into `template_name` (kShortTextBufferSize); "" for none.
void GetInteractiveSizerTemplateCode(const char* category, const char* type, char* template_name);

}  // namespace pl::facade
