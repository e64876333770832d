#!/bin/sh
# Each program given is linked as the build was configured: "dynamic", against the shared C
# library (ldd shows it), or "static", with no shared library at all.
#   tests/linked_as_configured.sh dynamic|static PROGRAM...
set -u
how=$1
shift
status=0
for program in "$@"; do
  if [ "$how" = dynamic ]; then
    if ldd "$program" | grep -q 'libc\.so'; then
      echo "$program: linked against the shared C library"
    else
      echo "$program: not linked against the shared C library"
      status=1
    fi
  else
    if ldd "$program" > /dev/null 2>&1; then
      echo "$program: linked against shared libraries:"
      ldd "$program"
      status=1
    else
      echo "$program: statically linked"
    fi
  fi
done
exit $status
