// DiskFile: a file object over a kernel-call file handle.
#ifndef DOSKIT_FILES_DISKFILE_H
#define DOSKIT_FILES_DISKFILE_H

#endif
