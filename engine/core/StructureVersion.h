// SPDX-License-Identifier: MIT
// A counter of changes to what gets callbacks: objects shown, hidden, destroyed, attached or
// detached, components added, enabled or disabled, scenes swapped. The engine keeps the list of
// live components between frames and walks the scenes again only when the counter has moved.
#pragma once

namespace lh {

unsigned long structureVersion();  // the current count (one counter for the whole process)
void structureChanged();           // bumps it; call on any change that could alter the live list

}  // namespace lh
