#!/usr/bin/env bash
# Prints web/catching_functions.txt: every function that has a catch clause, as the compiler
# made it, from the objects of a web build where every function may catch:
#   a build configured as ./dev web does, with -DVORPEX_WEB_CATCH_EVERYWHERE=ON, then
#   web/list_catching_functions.sh build-catch > web/catching_functions.txt
# A catch clause calls __cxa_find_matching_catch_N with N of 3 or more (2 is a cleanup only).
set -euo pipefail
build=${1:?usage: web/list_catching_functions.sh BUILD_DIR}
echo "# Functions of the web build that catch (mangled), from web/list_catching_functions.sh."
find "$build" -name '*.o' -print0 | sort -z | xargs -0 -n1 llvm-objdump -d -r |
  awk '/^[0-9a-f]+ <.*>:$/ { name = substr($2, 2, length($2) - 3) }
       /__cxa_find_matching_catch_([3-9]|[1-9][0-9])\+/ { print name }' | LC_ALL=C sort -u
