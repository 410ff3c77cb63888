#include "krNodeModels.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "krZYRCuevaultKorvid.h"
#include "krZYRNode1.h"
#include "krZYRNode1r.h"
#include "krZYRNode2.h"
#include "krZYRNode2r.h"
#include "krZYRNode3.h"
#include "krZYRNode4.h"
#include "krZYRNode6q.h"
#include "krZYRNode8.h"
#include "krZYRNode8r.h"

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
    RegisterModels<krZYRNode1, krZYRNode2, krZYRNode4, krZYRNode1r, krZYRNode2r, krZYRNode3,
                   krZYRNode6q, krZYRNode8, krZYRNode8r, krZYRCuevaultKorvid>();
}
