// The main window's share of the sACN universe detection: the dialog made once the network has
// started, its timer step, and the show's memberships renewed when the interfaces change.
#include "krMainFrame.h"

#include "Dialogs/krsACNDetection.h"

void krMainFrame::CreateAcnDetection()
{
    if (krAcnSocket* socket = GetAcnSocket())
        m_acnDetection = new krsACNDetection(this, socket, m_toolBar);
}

void krMainFrame::AcnDetectionTimer(int elapsedMs)
{
    if (m_acnDetection)
        m_acnDetection->HandleTimer(elapsedMs);
}

// Every sACN universe of the show, receiving or not, joins on the new interfaces; the numbers
// of the other types are no sACN groups.
void krMainFrame::RejoinAcnMemberships()
{
    if (m_acnDetection)
        m_acnDetection->JoinShowUniverses();
}
