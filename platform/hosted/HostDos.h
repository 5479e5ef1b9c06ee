// The hosted DOS's own controls (namespace doskit): the drive table and test switches.
#ifndef DOSKIT_PLATFORM_HOSTED_HOSTDOS_H
#define DOSKIT_PLATFORM_HOSTED_HOSTDOS_H

#endif
