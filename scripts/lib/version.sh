# shellcheck shell=bash
# The project's version has one home, the project() line of CMakeLists.txt; the scripts read it here.

# project_version: prints the version, or fails with a message when the line is not found.
project_version() {
  local root version
  root="$(dirname "${BASH_SOURCE[0]}")/../.."
  version=$(sed -n 's/^project(rpn_calculator VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  [ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; return 1; }
  echo "$version"
}
