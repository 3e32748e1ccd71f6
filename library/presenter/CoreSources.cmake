# The presenter windows' portable core, compiled into vx_core. Included from this folder in the
# library's build and from the native tests' folder in the native build (where the library
# folders are not configured).
include_guard(GLOBAL)
target_sources(vx_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FormModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormLocalization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PresenterRules.cpp)
