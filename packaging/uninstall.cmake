# `cmake --build build --target uninstall`: removes every file that the last `cmake --install`
# of this build tree put down, as its install_manifest.txt lists them, then the folders of our
# own once they are empty. Needs manifest (the manifest's path) and own_folders (the folders,
# relative to the prefix, that only Koraven puts files in, separated by |).
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} is missing (this build was never installed).")
endif()
# One name a line, as bytes (file(STRINGS) would split names at letters outside ASCII).
string(REPLACE "|" ";" own_folders "${own_folders}")
file(READ "${manifest}" listed)
string(REPLACE "\n" ";" files "${listed}")
set(folders)
foreach(file IN LISTS files)
  # A link is removed as a link, also when what it points at is already gone.
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Uninstalling: ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
  # The folders from the file up to the folder of our own that holds it.
  foreach(own IN LISTS own_folders)
    string(FIND "${file}" "/${own}/" at REVERSE)
    if(at GREATER_EQUAL 0)
      string(LENGTH "/${own}" length)
      math(EXPR length "${at} + ${length}")
      string(SUBSTRING "${file}" 0 ${length} top)
      get_filename_component(folder "${file}" DIRECTORY)
      while(NOT folder STREQUAL top)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
      list(APPEND folders "${top}")
    endif()
  endforeach()
endforeach()
# Deepest first, so a folder's empty subfolders go before it.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  # rmdir takes a folder only when it is empty: anything else put there is left alone.
  execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept ERROR_QUIET)
  if(NOT kept)
    message(STATUS "Uninstalling: ${folder}/")
  endif()
endforeach()
