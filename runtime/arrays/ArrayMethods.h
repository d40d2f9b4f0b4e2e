// The method GUID texts of the database's array methods, the same for every
// array binding, typed or untyped. They travel in upper case as written here.
#pragma once

namespace pl::runtime::array_method {

inline constexpr char kAppend[] = "3F9CB685-35D7-4328-B775-09BD12A7A1AE";
inline constexpr char kClear[] = "BBE3897E-F50A-4331-BAD3-C1137E7AA813";
inline constexpr char kFindID[] = "C1629C0C-6140-4BDB-90A0-EA287548449E";
inline constexpr char kFindValue[] = "ECFB5347-7569-4BC2-8E4E-6B64E6389896";
inline constexpr char kIDAtLocation[] = "78ED98C2-1AE5-4AD1-821F-DF074C713721";
inline constexpr char kInsertBeforeLocation[] = "4DF04B57-CA54-445D-8FE7-9F319C73E31C";
inline constexpr char kLength[] = "9C5CDE8A-02AC-4CA7-8E30-7FF416471742";
inline constexpr char kRemoveAt[] = "962455EA-E7D3-4C3B-BD9A-497E10F32B9B";
inline constexpr char kRemoveAtLocation[] = "5A53BDD0-CC7F-4F07-9E52-C0E5B824F254";
inline constexpr char kSetID[] = "2A6D03B5-F50E-415D-AE3A-8A9CC67EBD79";
inline constexpr char kSetValueAt[] = "FC5F6558-D1F8-458A-86C2-FA080C7F1A31";
inline constexpr char kSetValueAtLocation[] = "37235A64-DD35-4CA8-A865-70002E63BE8C";
inline constexpr char kValueAt[] = "26963576-2743-4DB7-8E48-1FD1949371B4";
inline constexpr char kValueAtLocation[] = "80563A90-3D33-4162-8855-8635B0DB8FD7";
inline constexpr char kUnitRowAt[] = "38BA7D2D-54CB-4536-A057-DBD3BACAD992";
inline constexpr char kUnitRowAtLocation[] = "4A1EBE1B-40FA-4E6C-84C9-9C86266F653B";

}  // namespace pl::runtime::array_method
