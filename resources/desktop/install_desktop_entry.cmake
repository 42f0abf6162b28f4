# Run by `cmake --install`: the desktop entry that starts bin/koraven of the prefix given at
# install time. Needs koraven_bin_dir, koraven_data_dir (relative to the prefix),
# koraven_desktop_template and koraven_desktop_staging (a folder of the build tree to write it in).

# The Exec key names the program by its full path (a desktop's PATH may not hold the binary
# folder). A path with a reserved character is quoted as desktop entries want: inside the quotes
# \ " ` $ take a backslash, then every backslash is doubled by the string escaping of the file;
# % is doubled in any case.
set(command "${CMAKE_INSTALL_PREFIX}/${koraven_bin_dir}/koraven")
if(command MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" command "${command}")
  string(REPLACE "\"" "\\\"" command "${command}")
  string(REPLACE "`" "\\`" command "${command}")
  string(REPLACE "$" "\\$" command "${command}")
  string(REPLACE "\\" "\\\\" command "${command}")
  set(command "\"${command}\"")
endif()
string(REPLACE "%" "%%" KORAVEN_EXEC "${command}")
configure_file("${koraven_desktop_template}" "${koraven_desktop_staging}/koraven.desktop" @ONLY)
# Installed like any other file, so it is listed in install_manifest.txt.
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${koraven_data_dir}/applications" TYPE FILE
     FILES "${koraven_desktop_staging}/koraven.desktop")
