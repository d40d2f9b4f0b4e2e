// plhost commands on a project's object tree: make a demonstration project
// with an area and a component, and list the areas and components of a
// project. Both go through the module's exported classes only.
#pragma once

#include <string>
#include <vector>

namespace plhost {

// create-demo-project <project>: a new cache project from the template
// project "US_IP", with the area "Area 1" and the pump "P-1" in it.
int CreateDemoProject(const std::vector<std::string>& arguments);

// list-objects <project> [<scenario>]: every area of the project with its
// components.
int ListObjects(const std::vector<std::string>& arguments);

}  // namespace plhost
