#include "project/templates/template_subjects.h"

namespace pl::templates {
namespace {

// Constant-initialised, so a part that sets its functions during static
// initialisation finds the tables ready whatever the order of initialisation.
constinit ObjectTreeSubjects g_object_tree{};
constinit ConfigSubjects g_config{};
constinit BulkSubjects g_bulks{};

}  // namespace

void SetObjectTreeSubjects(const ObjectTreeSubjects& subjects) { g_object_tree = subjects; }
void SetConfigSubjects(const ConfigSubjects& subjects) { g_config = subjects; }
void SetBulkSubjects(const BulkSubjects& subjects) { g_bulks = subjects; }

const ObjectTreeSubjects& ObjectTreeSubject() { return g_object_tree; }
const ConfigSubjects& ConfigSubject() { return g_config; }
const BulkSubjects& BulkSubject() { return g_bulks; }

}  // namespace pl::templates
