#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. Safe to run again.
# When another install (or the automatic updater) holds the package manager's lock, waits
# for it up to TAVLIN_SETUP_LOCK_TIMEOUT seconds (default 600) and says so.
# For tests: TAVLIN_SETUP_LOCKS overrides the lock files watched (space-separated), and
# TAVLIN_SETUP_DRY_RUN=1 only waits, then prints what it would install.
set -euo pipefail
packages=(build-essential cmake pkg-config libbox2d-dev nlohmann-json3-dev libsdl2-dev
  libcurl4-openssl-dev libspdlog-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev xvfb xauth clang libclang-rt-14-dev)
locks=(${TAVLIN_SETUP_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock})
timeout=${TAVLIN_SETUP_LOCK_TIMEOUT:-600}

# True while some process holds a lock (fcntl or flock) on the file: /proc/locks lists
# every held lock by device and inode.
held() {
  local inode
  inode=$(stat -L -c %i "$1" 2>/dev/null) || return 1
  grep -qE ":${inode} " /proc/locks 2>/dev/null
}

wait_for_package_manager() {
  local waited=0 lock busy
  while :; do
    busy=""
    for lock in "${locks[@]}"; do
      if held "$lock"; then busy=$lock; break; fi
    done
    [ -z "$busy" ] && return 0
    if [ "$waited" -eq 0 ]; then
      echo "setup: the package manager is busy ($busy is locked); waiting up to ${timeout} s"
    fi
    if [ "$waited" -ge "$timeout" ]; then
      echo "setup: the package manager is still busy after ${timeout} s; try again when it is done" >&2
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${TAVLIN_SETUP_DRY_RUN:-0}" = 1 ]; then
  wait_for_package_manager
  echo "setup: would install: ${missing[*]:-nothing}"
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  wait_for_package_manager
  # apt waits on its own lock too, should another install begin after the check above.
  $sudo apt-get -o DPkg::Lock::Timeout="$timeout" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout="$timeout" install -y -qq "${missing[@]}"
fi
