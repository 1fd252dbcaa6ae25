# Sourced by the CI scripts: installing what a script needs from Debian's packages, the builds
# by their presets (CMakePresets.json names each configuration once), and timing the steps. A
# script sets ci_part (its name in the timings) before it sources this file.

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

# The jobs of every build and test run: the processors this script may use (nproc counts those
# of its affinity, so under taskset those it is held to).
jobs=$(nproc)

# preset_configure PRESET [OPTION...], preset_build PRESET, preset_test PRESET [OPTION...]: a
# preset's build and tests, with warnings as errors in every build CI makes.
preset_configure() { cmake --preset "$1" -DKVCAL_WERROR=ON "${@:2}"; }
preset_build() { cmake --build --preset "$1" -j"$jobs"; }
preset_test() { ctest --preset "$1" -j"$jobs" "${@:2}"; }

# clock: now in milliseconds; took STEP START: prints how long STEP took since START, and adds
# the line to the file CI_TIMES names (.ci/run prints them all at its end).
clock() { echo $(($(date +%s%N) / 1000000)); }
took() {
  local ms=$(($(clock) - $2)) line
  line=$(printf '%s: %s: %d.%d s' "${ci_part:-ci}" "$1" $((ms / 1000)) $((ms % 1000 / 100)))
  echo "$line"
  [ -z "${CI_TIMES:-}" ] || echo "$line" >>"$CI_TIMES"
}
