#pragma once

// Registers the creator of every node and switch model with the model factory
// (krNetworkItemFactory), under the model's class name. Start-up calls it once, before the sockets
// open; until then the factory makes no node model. User-interface thread only.
void krRegisterNodeModels();
