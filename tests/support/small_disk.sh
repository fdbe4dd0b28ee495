# Sourced by the test scripts: a small disk for a test's folder, one that can be filled.
#   small_disk FOLDER SIZE   mounts a fresh tmpfs of SIZE (as mount takes it: 2m) on FOLDER;
#                            without root, which mounting needs, the test ends with 77, which
#                            CTest reports as skipped
# The caller unmounts it in its EXIT trap.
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
