// PathName and FileName: DOS path names, their text operations and drive and directory operations.
#ifndef DOSKIT_PATHS_PATHNAME_H
#define DOSKIT_PATHS_PATHNAME_H

#endif
