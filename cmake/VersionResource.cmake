# Version resources: every Windows binary of the project carries the same product name, company
# and version (the top-level project's), with its own file description and original file name.
#
#   vx_add_version_resource(<target> "<file description>")
#
# Included once from the top-level CMakeLists.txt, so the RC language is enabled at the top.
if(WIN32)
  enable_language(RC)
endif()

function(vx_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(major ${CMAKE_PROJECT_VERSION_MAJOR})
  set(minor ${CMAKE_PROJECT_VERSION_MINOR})
  set(patch ${CMAKE_PROJECT_VERSION_PATCH})
  set(tweak ${CMAKE_PROJECT_VERSION_TWEAK})
  foreach(part major minor patch tweak)
    if("${${part}}" STREQUAL "")
      set(${part} 0)
    endif()
  endforeach()
  # Kept on the target, so the release tests know what each binary declares.
  set_property(TARGET ${target} PROPERTY VX_FILE_DESCRIPTION "${description}")
  set(numeric "${major},${minor},${patch},${tweak}")
  set(text "${CMAKE_PROJECT_VERSION}")
  # Quotes inside RC strings are doubled.
  string(REPLACE "\"" "\"\"" description "${description}")
  set(type $<IF:$<STREQUAL:$<TARGET_PROPERTY:${target},TYPE>,SHARED_LIBRARY>,VFT_DLL,VFT_APP>)

  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  file(GENERATE OUTPUT ${rc} CONTENT "#include <winver.h>

VS_VERSION_INFO VERSIONINFO
FILEVERSION ${numeric}
PRODUCTVERSION ${numeric}
FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
FILEFLAGS 0
FILEOS VOS_NT_WINDOWS32
FILETYPE ${type}
FILESUBTYPE VFT2_UNKNOWN
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904B0\"
    BEGIN
      VALUE \"CompanyName\", \"${VX_COMPANY}\"
      VALUE \"FileDescription\", \"${description}\"
      VALUE \"FileVersion\", \"${text}\"
      VALUE \"InternalName\", \"$<TARGET_FILE_BASE_NAME:${target}>\"
      VALUE \"LegalCopyright\", \"Copyright (C) ${VX_COMPANY}\"
      VALUE \"OriginalFilename\", \"$<TARGET_FILE_NAME:${target}>\"
      VALUE \"ProductName\", \"${CMAKE_PROJECT_NAME}\"
      VALUE \"ProductVersion\", \"${text}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x0409, 1200
  END
END
")
  set_source_files_properties(${rc} PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE ${rc})
endfunction()
