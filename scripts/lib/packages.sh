# Sourced by the scripts that install Debian packages.
# SUDO: empty as root, else sudo.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# missing_packages PACKAGE...: prints, one a line, the ones not installed yet.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || echo "$p"
  done
}
