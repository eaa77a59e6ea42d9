#pragma once
// Links the analytics SDK's impression subscription to the mediation SDK's impression reports.
namespace services {

// Hands the analytics SDK the mediation SDK as its impression source (idempotent).
void ConnectMediationImpressions();

}  // namespace services
