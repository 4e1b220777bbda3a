# Read by cpack once per generator: the installer and the zip get names that
# say which is which, and the zip unpacks to the program and its README alone.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-portable")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
