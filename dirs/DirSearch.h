// DirSearch and DirEntry: one directory search and its entries; FDATE and FTIME comparisons.
#ifndef DOSKIT_DIRS_DIRSEARCH_H
#define DOSKIT_DIRS_DIRSEARCH_H

#endif
