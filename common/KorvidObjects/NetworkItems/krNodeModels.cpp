#include "krNodeModels.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "krZYRNode8.h"

#include <memory>

namespace
{
template <class... Models>
void RegisterModels()
{
    (krNetworkItemFactory::Register(wxCLASSINFO(Models)->GetClassName(),
                                    [] { return std::make_unique<Models>(); }),
     ...);
}
} // namespace

void krRegisterNodeModels()
{
    RegisterModels<krZYRNode8>();
}
