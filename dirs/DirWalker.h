// DirWalker: a depth-first walk of a directory tree with overridable hooks.
#ifndef DOSKIT_DIRS_DIRWALKER_H
#define DOSKIT_DIRS_DIRWALKER_H

#endif
