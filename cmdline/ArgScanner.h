// ArgScanner and ArgItem: the switch scanner over main's arguments.
#ifndef DOSKIT_CMDLINE_ARGSCANNER_H
#define DOSKIT_CMDLINE_ARGSCANNER_H

#endif
