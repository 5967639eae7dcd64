#pragma once
// Console commands of the inventory:
//   give ITEM [AMOUNT]   adds AMOUNT (default 1) units of ITEM
//   take ITEM [AMOUNT]   removes AMOUNT (default 1) units of ITEM
// ITEM is an item title (case-insensitive; quote titles with spaces) or a database ID. An
// unknown item, a bad amount or a missing inventory is one error and changes nothing.
namespace lb {
class Engine;
}

namespace inventory_commands {
void Register(lb::Engine& engine);
}
