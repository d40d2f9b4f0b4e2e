// Configuration objects of a project: CplProjectConfig (a configuration
// object of a class, config_object.h), CplProjectConfigItem (an item: the
// values in a slot of a configuration object, config_item.h),
// CplProjectConfigItemSet (an item set, config_item_set.h) and the
// configuration held in memory (config_in_memory.h).
#pragma once

#include "project/config/config_in_memory.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
