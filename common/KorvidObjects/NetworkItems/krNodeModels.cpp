/*
 * Connects class names to functions that build the models, so that a node or switch can be created
 * from its name alone. Both templates hand krNetworkItemFactory a key and a lambda that returns a
 * new default-constructed model in a unique_ptr; they differ in where the key comes from, the
 * class record or a string given by the caller.
 */
#include "krNodeModels.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "krOKVNode1.h"
#include "krOKVNode5.h"
#include "krTarvelNode1.h"
#include "krTarvelNode2.h"
#include "krTarvelNode3.h"
#include "krTarvelNode3din.h"
#include "krTarvelNode3emb.h"
#include "krTarvelNode8.h"
#include "krZYRCuevaultKorvid.h"
#include "krZYRCuevoultQN.h"
#include "krZYRNode1.h"
#include "krZYRNode1r.h"
#include "krZYRNode2.h"
#include "krZYRNode2Vesk.h"
#include "krZYRNode2r.h"
#include "krZYRNode3.h"
#include "krZYRNode4.h"
#include "krZYRNode6q.h"
#include "krZYRNode8.h"
#include "krZYRNode8q.h"
#include "krZYRNode8r.h"
#include "krZYRNodeQN4V.h"
#include "krZYRNodeWV24.h"
#include "krZYRSwitch10q.h"
#include "krZYRSwitch10qV2.h"
#include "krZYRSwitch18q.h"
#include "krZYRSwitch18qV2.h"
#include "krZYRSwitch8PR.h"
#include "krZYRSwitch8PR2.h"
#include "krZYRSwitch8TG.h"
#include "krZYRSwitchQN8V.h"

#include <memory>

namespace
{
// The fold over the comma operator registers the models one by one from left to right. Each type
// needs a class record of its own, since a type that inherits its record would be registered under
// the base's name.
template <class... Models>
void RegisterModels()
{
    (krNetworkItemFactory::Register(wxCLASSINFO(Models)->GetClassName(),
                                    [] { return std::make_unique<Models>(); }),
     ...);
}

// The QN switch models report their family's class record, so they go by their own names.
template <class Model>
void RegisterByName(const wxString& className)
{
    krNetworkItemFactory::Register(className, [] { return std::make_unique<Model>(); });
}
} // namespace

void krRegisterNodeModels()
{
    RegisterModels<krZYRNode1, krZYRNode2, krZYRNode4, krZYRNode1r, krZYRNode2r, krZYRNode3,
                   krZYRNode6q, krZYRNode8, krZYRNode8r, krZYRCuevaultKorvid, krZYRNode2Vesk>();
    RegisterModels<krTarvelNode1, krTarvelNode2, krTarvelNode3, krTarvelNode3emb, krTarvelNode3din,
                   krTarvelNode8, krOKVNode1, krOKVNode5>();
    RegisterModels<krZYRNode8q, krZYRCuevoultQN, krZYRNodeWV24>();
    RegisterModels<krZYRSwitch8PR, krZYRSwitch8TG, krZYRSwitch8PR2>();
    // The compiler does not compare these strings with the types, so renaming a class means
    // changing both.
    RegisterByName<krZYRSwitch10q>("krZYRSwitch10q");
    RegisterByName<krZYRSwitch18q>("krZYRSwitch18q");
    RegisterByName<krZYRSwitchQN8V>("krZYRSwitchQN8V");
    RegisterByName<krZYRNodeQN4V>("krZYRNodeQN4V");
    RegisterByName<krZYRSwitch10qV2>("krZYRSwitch10qV2");
    RegisterByName<krZYRSwitch18qV2>("krZYRSwitch18qV2");
}
