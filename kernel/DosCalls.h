// The OS/2-style kernel calls, carried out with DOS services.
#ifndef DOSKIT_KERNEL_DOSCALLS_H
#define DOSKIT_KERNEL_DOSCALLS_H

#endif
