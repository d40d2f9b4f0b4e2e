// The template object names of object classes: which template objects
// describe a class. Each table answers the name of one family of classes;
// the object-level choice (which table, which unit system) is
// CplTemplate::GetIDIOMObjName.
#pragma once

#include <string>

namespace pl::templates {

// The project configuration classes (item sets already replaced by their
// entry class); "" for a class without a template.
std::string ConfigTemplateName(unsigned long class_id);
// The configuration classes whose template is not handled: every lookup of
// one tells the user "ClassId of %d not handled yet!".
bool IsUnhandledConfigClass(unsigned long class_id);
// The flat text-file classes (file classes already replaced by their set
// class); "" for none.
std::string TextFileTemplateName(unsigned long class_id);
// The design-criteria classes 2110 to 2124; "" for any other.
std::string DesignCriteriaTemplateName(unsigned long class_id);
// The area configuration classes (item sets already replaced by their entry
// class); "" for none.
std::string AreaConfigTemplateName(unsigned long class_id);
// The installation bulk classes, their sets and flat-file counterparts; ""
// for none.
std::string InstallBulkTemplateName(unsigned long class_id);
// The template of a component's equipment model: "BLDG", "Y", "C" and
// "PCCP" stand for their families, any other model for itself; trailing
// blanks removed, "" for an empty or blank model.
std::string ComponentTemplateName(const std::string& model);

}  // namespace pl::templates
