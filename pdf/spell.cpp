/*
 * Defines the single shared hyphenation binding, which starts out null.
 */
#include "pdf/spell.h"

std::unique_ptr<TSpell> g_spell;
