// The arguments the start-up built from the PSP, as main receives them.
#ifndef DOSKIT_RUNTIME_ARGS_H
#define DOSKIT_RUNTIME_ARGS_H

namespace rt {

int ArgumentCount();
char **ArgumentVector();  // ArgumentCount() entries, then a null

} // namespace rt

#endif
