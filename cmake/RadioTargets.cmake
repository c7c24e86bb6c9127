# One static library per source folder: every .cpp/.h directly inside the folder belongs to it.
# radio_library(<name> DIR <folder> [LINK <targets...>])
function(radio_library name)
  cmake_parse_arguments(ARG "" "DIR" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${ARG_DIR}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    # A folder that holds headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
  radio_record_target(${name} TARGET ${name} DIR ${ARG_DIR})
endfunction()

# One GoogleTest executable per test folder, run headless through CTest, with the main of
# tests/testmain.cpp (defined by tests/CMakeLists.txt before its first radio_tests).
# radio_tests(<name> DIR <folder> LINK <targets...>)
function(radio_tests name)
  cmake_parse_arguments(ARG "" "DIR" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.h")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} radio_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    RADIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" RADIO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The library order, for the check that no library reaches up it (tests/structure). CMake accepts
# cycles between static libraries, so the build alone would not show one.
# radio_record_target(<name> TARGET <target> DIR <folder>) records a target that is no
# radio_library (the application) under a name of the order, with the folder its sources are in.
function(radio_record_target name)
  cmake_parse_arguments(ARG "" "TARGET;DIR" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY RADIO_ORDERED_TARGETS "${name}|${ARG_TARGET}|${ARG_DIR}")
endfunction()

# radio_write_library_order(<file> ORDER <names, lowest first...> HOOKS <headers...>
#                           [PENDING <file>header...>]) writes the declared order, the hook headers
# (header-only, included from below), the known upward includes still to be mended, and each
# recorded library's folder and link list as the targets hold them at the end of the configure step.
function(radio_write_library_order file)
  cmake_parse_arguments(ARG "" "" "ORDER;HOOKS;PENDING" ${ARGN})
  string(JOIN " " order ${ARG_ORDER})
  string(JOIN " " hooks ${ARG_HOOKS})
  string(JOIN " " pending ${ARG_PENDING})
  set(text "order\t${order}\nhooks\t${hooks}\npending\t${pending}\n")
  get_property(recorded GLOBAL PROPERTY RADIO_ORDERED_TARGETS)
  foreach(entry IN LISTS recorded)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 target)
    list(GET fields 2 dir)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    set(all "")
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "-NOTFOUND$")
        list(APPEND all ${link})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES all)
    string(JOIN " " all ${all})
    string(APPEND text "library\t${name}\t${dir}\t${all}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()
