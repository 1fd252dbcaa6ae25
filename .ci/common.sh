# Sourced by the CI scripts: installing what a script needs from Debian's packages, and timing its
# steps. A script sets ci_part (its name in the timings) before it sources this file.

# need_packages [--no-recommends] PACKAGE...: installs those of the packages not installed yet,
# adding Debian's i386 architecture first where one of them is an i386 package.
need_packages() {
  local options=() missing=() p
  if [ "${1:-}" = --no-recommends ]; then
    options+=(--no-install-recommends)
    shift
  fi
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  case " ${missing[*]}" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ;;
  esac
  apt-get update -qq
  apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

# clock: now in milliseconds; took STEP START: prints how long STEP took since START.
clock() { echo $(($(date +%s%N) / 1000000)); }
took() {
  local ms=$(($(clock) - $2))
  printf '%s: %s: %d.%d s\n' "${ci_part:-ci}" "$1" $((ms / 1000)) $((ms % 1000 / 100))
}
