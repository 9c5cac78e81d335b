# The one version of the library and the programs, read by both projects.
# The major number is the shared libraries' SONAME: it changes only when a
# call that compiled against the headers no longer does, or a result differs.
set(FIXFRACTALS_VERSION 2.1.0)
# The day the version was released, for the AppStream metadata.
set(FIXFRACTALS_RELEASE_DATE 2027-01-03)
