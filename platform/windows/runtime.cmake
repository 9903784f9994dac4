# What ombarik.exe needs beside it on Windows: Qt's DLLs and only the plugins it uses (the
# Windows platform and the style; printing is inside Qt6PrintSupport.dll), and mingw-w64's
# runtime. They are copied into the program folder at configure time, so that the build's
# program folder runs as it is (under Wine too), and installed beside the program.
get_target_property(ombarik_qtcore_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT ombarik_qtcore_dll)
  get_target_property(ombarik_qtcore_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(ombarik_qt_bin ${ombarik_qtcore_dll} DIRECTORY)
get_filename_component(ombarik_qt_prefix ${ombarik_qt_bin} DIRECTORY)

set(ombarik_qt_dlls)
foreach(module Core Gui Widgets PrintSupport)
  list(APPEND ombarik_qt_dlls ${ombarik_qt_bin}/Qt6${module}.dll)
endforeach()
set(ombarik_qt_plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll)

# The compiler knows where its own runtime DLLs are.
set(ombarik_runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "mingw-w64's ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name)")
  endif()
  get_filename_component(found ${found} REALPATH)
  list(APPEND ombarik_runtime_dlls ${found})
endforeach()

# Copies the DLLs and the plugins (and `extra_plugins`, such as the offscreen platform the tests
# run on) into `folder`.
function(ombarik_windows_runtime folder)
  file(COPY ${ombarik_qt_dlls} ${ombarik_runtime_dlls} DESTINATION ${folder})
  foreach(plugin ${ombarik_qt_plugins} ${ARGN})
    get_filename_component(subfolder ${plugin} DIRECTORY)
    file(COPY ${ombarik_qt_prefix}/plugins/${plugin} DESTINATION ${folder}/${subfolder})
  endforeach()
endfunction()

ombarik_windows_runtime(${OMBARIK_PROGRAM_FOLDER})
install(FILES ${ombarik_qt_dlls} ${ombarik_runtime_dlls} DESTINATION bin)
foreach(plugin ${ombarik_qt_plugins})
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${ombarik_qt_prefix}/plugins/${plugin} DESTINATION bin/${folder})
endforeach()
