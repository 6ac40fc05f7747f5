# Fails when a layer's file includes what the layer must not use, naming the file and the line.
# Usage: cmake -DSOURCE_DIR=<src> -P layers.cmake
#
# Each rule: a layer's folder, then the include prefixes it must not use ("Qt" stands for every Qt
# header). The arrows run program -> calc, host; calc -> engine, channel; host -> channel.
set(rules
    "engine Qt channel/ calc/ host/ app/"
    "channel engine/ calc/ host/"
    "calc host/ app/"
    "host engine/ calc/ app/")

set(include_line "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"][^>\"\n]*[>\"]?")
set(offenders)
foreach(rule IN LISTS rules)
  string(REPLACE " " ";" rule "${rule}")
  list(POP_FRONT rule layer)
  set(forbidden)
  foreach(prefix IN LISTS rule)
    if(prefix STREQUAL "Qt")
      list(APPEND forbidden "[<\"](Q|q[a-z0-9_]*\\.h)")
    else()
      list(APPEND forbidden "[<\"]${prefix}")
    endif()
  endforeach()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}/${layer}")
  endif()
  foreach(source IN LISTS sources)
    file(READ "${source}" text)
    string(REGEX MATCHALL "${include_line}" includes "${text}")
    foreach(include IN LISTS includes)
      string(STRIP "${include}" include)
      foreach(pattern IN LISTS forbidden)
        if(include MATCHES "${pattern}")
          # The line number: one more than the newlines before the include.
          string(FIND "${text}" "${include}" at)
          string(SUBSTRING "${text}" 0 ${at} before)
          string(REGEX MATCHALL "\n" newlines "${before}")
          list(LENGTH newlines line)
          math(EXPR line "${line} + 1")
          file(RELATIVE_PATH name "${SOURCE_DIR}/.." "${source}")
          list(APPEND offenders "${name}:${line}: ${include}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "a layer includes what it must not use:\n  ${text}")
endif()
message(STATUS "every layer includes only what it may")
