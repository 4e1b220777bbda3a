# The Windows packages of a build: an NSIS installer (installer/NSIS.template.in)
# and a portable zip, both from the install rules (app/CMakeLists.txt and below).
# Made by `cpack` in the build tree (scripts/package.sh), into <build>/packages.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  message(STATUS "packages: made from a Release build only (this one is ${CMAKE_BUILD_TYPE})")
endif()

# The portable README, with Windows line ends for Notepad.
configure_file(${PROJECT_SOURCE_DIR}/installer/README-Windows.txt.in
               ${CMAKE_BINARY_DIR}/package-files/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package-files/README.txt DESTINATION .)

# cpack installs what is built already; it does not build the whole tree first
# (the tests are not shipped).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(pelvar_arch win64)
  set(CPACK_PELVAR_NSIS_TARGET amd64-unicode)
else()
  set(pelvar_arch win32)
  set(CPACK_PELVAR_NSIS_TARGET x86-unicode)
endif()

set(CPACK_PACKAGE_NAME PelvarBackup)
set(CPACK_PACKAGE_VENDOR Pelvar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Pelvar Backup")
set(CPACK_PACKAGE_FILE_NAME PelvarBackup-${PROJECT_VERSION}-${pelvar_arch})
# (the suffixes -setup and -portable: cmake/cpack_per_generator.cmake)
set(PELVAR_INSTALLER ${CMAKE_BINARY_DIR}/packages/${CPACK_PACKAGE_FILE_NAME}-setup.exe)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES OFF)  # the release link strips already
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_per_generator.cmake)
set(CPACK_PELVAR_ICON ${PROJECT_SOURCE_DIR}/ui/win32/resources/pelvar.ico)
set(CPACK_PELVAR_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# The NSIS generator takes NSIS.template.in from the module path first.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/installer)
include(CPack)
