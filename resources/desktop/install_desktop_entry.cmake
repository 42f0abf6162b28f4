# Run by `cmake --install`: the command koraven in the binary folder and the desktop entry that
# starts it, both for the prefix given at install time (which may differ from the configured one).
# Needs koraven_bin_dir, koraven_data_dir, koraven_program_dir (relative to the prefix), koraven_desktop_template.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# bin/koraven is a relative link into the program's folder, so the installed tree can be moved;
# the program finds its help pages and pictures beside the file the link points at.
file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/${koraven_bin_dir}"
     "${CMAKE_INSTALL_PREFIX}/${koraven_program_dir}/koraven")
file(MAKE_DIRECTORY "${prefix}/${koraven_bin_dir}")
file(REMOVE "${prefix}/${koraven_bin_dir}/koraven")
file(CREATE_LINK "${target}" "${prefix}/${koraven_bin_dir}/koraven" SYMBOLIC)
message(STATUS "Installing: ${prefix}/${koraven_bin_dir}/koraven -> ${target}")

# The Exec key names the program by its full path (a desktop's PATH may not hold the binary
# folder), quoted as desktop entries want: inside the quotes \ " ` $ take a backslash, then every
# backslash is doubled by the string escaping of the file, and % is doubled.
set(command "${CMAKE_INSTALL_PREFIX}/${koraven_bin_dir}/koraven")
string(REPLACE "\\" "\\\\" command "${command}")
string(REPLACE "\"" "\\\"" command "${command}")
string(REPLACE "`" "\\`" command "${command}")
string(REPLACE "$" "\\$" command "${command}")
string(REPLACE "\\" "\\\\" command "${command}")
string(REPLACE "%" "%%" command "${command}")
set(KORAVEN_EXEC "\"${command}\"")
set(entry "${prefix}/${koraven_data_dir}/applications/koraven.desktop")
configure_file("${koraven_desktop_template}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")
