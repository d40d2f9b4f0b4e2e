// Where configuration objects keep their links and relations: a class of the
// standard basis or the schedule in its own file, any other in the files
// named by its file followed by "LK" and "AZ".
#include "project/config/config_item_link_rows.h"
#include "project/config/config_object.h"

int CplProjectConfig::GetLF(char* file) { return pl::config::LinkFileOf(*this, "LK", file); }
int CplProjectConfig::GetRF(char* file) { return pl::config::LinkFileOf(*this, "AZ", file); }
