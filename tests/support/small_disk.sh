# Sourced by the test scripts: a small disk for a test's folder, one that can be filled.
#   small_disk FOLDER SIZE   mounts a fresh tmpfs of SIZE (as mount takes it: 2m) on FOLDER;
#                            without root, which mounting needs, the test ends with 77, which
#                            CTest reports as skipped
#   leave_small_disk FOLDER [PID]
#                            for the caller's EXIT trap: ends the test's process PID, which may
#                            hold files there, and unmounts FOLDER (a busy disk left mounted
#                            would fail the next run)
small_disk() {
    local folder=$1 size=$2
    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: mounting a tmpfs needs root"
        exit 77
    fi
    mkdir -p "$folder"
    if mountpoint -q "$folder"; then
        umount "$folder"
    fi
    mount -t tmpfs -o size="$size" tmpfs "$folder"
}

leave_small_disk() {
    local folder=$1 pid=${2:-}
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    umount "$folder"
}
