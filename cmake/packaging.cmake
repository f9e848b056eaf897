# Release packages: scripts/release.sh installs each build into a tree of
# its own, shapes it with cmake/package_stage.cmake and packs it with tar,
# zip and dpkg-deb (sorted members, fixed times and owners), so that a
# release of the same commit is the same byte for byte:
#
#   n64zirelcnv-VERSION-linux-x86_64.tar.gz    one top folder, the installed
#                                              tree (bin/, share/man/,
#                                              share/doc/), static programs
#   n64zirelcnv_VERSION_amd64.deb              installed under /usr, built
#                                              in a Debian 11 root
#   n64zirelcnv-VERSION-windows-x86_64.zip     one top folder: every .exe,
#                                              README.txt and LICENSE.txt
#
# Here: the installed directories are 0755 whatever the caller's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
