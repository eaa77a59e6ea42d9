/*
 * Finds the advertising id and leaves it in the tracker. GetGAID answers from the tracker's state
 * where it can and otherwise lets AskGooglePlayServices go through three steps of Java calls:
 * availability, permission, id information. A step that says no ends the lookup with false, and
 * GetGAID then stores the all-zero id. A broken connection leaves by exception instead, past that
 * fallback, so the stored id stays as it was and the caller can try again.
 */
#include "services/analytics/DravGaidLookup.h"

#include <fmt/format.h>

#include <exception>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/GamePlayer.h"

namespace services {
namespace {

using platform::java::JavaClass;
using platform::java::JavaObject;

// Only a JavaException carries a Java stack trace; for any other exception the message stands in.
std::string StackTraceOf(const std::exception& e) {
  if (auto* java = dynamic_cast<const platform::java::JavaException*>(&e)) return java->StackTrace();
  return e.what();
}

// Judges by the message text alone, case-sensitively: "java.io.IOException: timeout" counts,
// "connection failure" in lower case does not.
bool IsConnectionFailure(const std::string& message) {
  return message.find("IOException") != std::string::npos ||
         message.find("Connection failure") != std::string::npos;
}

}  // namespace

bool DravGaidLookup::GetGAID() {
  const std::string cached = tracker_.GAID();
  tracker_.Debug("GetGAID:" + DravTracker::MaskGAID(cached));
  // The all-zero id is no cache hit, so after a failed lookup or limited tracking the next call
  // asks the device again.
  if (!cached.empty() && cached != DravTracker::kZeroGAID) {
    tracker_.Debug("Using cached GAID: " + DravTracker::MaskGAID(cached));
    return true;
  }
  const bool obtained = AskGooglePlayServices();
  if (!obtained) {
    tracker_.Error("Failed to obtain Google Advertising ID. This may affect ad tracking accuracy.");
    tracker_.Error("Please ensure:");
    tracker_.Error("1. Google Play Services is installed and up to date");
    tracker_.Error("2. Device has internet connection");
    tracker_.Error("3. App has necessary permissions");
    tracker_.SetGAID(DravTracker::kZeroGAID);
  }
  tracker_.Debug("Final GAID: " + DravTracker::MaskGAID(tracker_.GAID()));
  return obtained;
}

bool DravGaidLookup::AskGooglePlayServices() {
  try {
    tracker_.Debug("Attempting to get Google Advertising ID...");
    const JavaObject activity = platform::java::android::GamePlayer::CurrentActivity();

    // Stays false if the check itself raises, so an unknown state counts as unavailable.
    bool available = false;
    try {
      const JavaObject api = JavaClass(kGoogleApiAvailability).CallStatic<JavaObject>("getInstance");
      const int result = api.Call<int>("isGooglePlayServicesAvailable", activity);
      tracker_.Debug(fmt::format("Google Play Services availability result: {0}", result));
      // The API's success code is 0; any other result ends the lookup below.
      available = result == 0;
      if (available)
        tracker_.Debug("Google Play Services is available");
      else
        tracker_.Debug(fmt::format("Google Play Services not available, error code: {0}", result));
    } catch (const std::exception& e) {
      tracker_.Error(std::string("Error checking Google Play Services availability: ") + e.what());
    }
    if (!available) {
      tracker_.Error("Google Play Services is not available on this device");
      return false;
    }

    // Starts as true, opposite to the availability above: a check that raises lets the lookup go
    // on, and only a definite refusal (a result other than 0) stops it.
    bool granted = true;
    try {
      granted =
          JavaClass(kContextCompat).CallStatic<int>("checkSelfPermission", activity, kAdIdPermission) == 0;
      tracker_.Debug(fmt::format("AD_ID permission check result: {0}", granted ? "True" : "False"));
    } catch (const std::exception& e) {
      tracker_.Debug(std::string("Could not check AD_ID permission, assuming granted: ") + e.what());
    }
    if (!granted) {
      tracker_.Error("Missing AD_ID permission for accessing Google Advertising ID");
      return false;
    }

    std::string id;
    bool limited = false;
    try {
      tracker_.Debug("Calling Google Play Services to get Advertising ID...");
      const JavaObject info =
          JavaClass(kAdvertisingIdClient).CallStatic<JavaObject>("getAdvertisingIdInfo", activity);
      if (!info) {
        tracker_.Error("AdvertisingIdInfo object is null");
        return false;
      }
      id = info.Call<std::string>("getId");
      DravTracker::ConcealGAID(id);  // before the next call can raise a message quoting it
      limited = info.Call<bool>("isLimitAdTrackingEnabled");
    } catch (const std::exception& e) {
      const std::string message = e.what();
      tracker_.Error("Exception while getting Advertising ID: " + message);
      // Other failures settle on false at once; only a connection failure is raised for another
      // attempt.
      if (!IsConnectionFailure(message)) return false;
      tracker_.Error("Network connection issue detected. Please check:");
      tracker_.Error("1. Device has internet connection");
      tracker_.Error("2. Google Play Services is up to date");
      tracker_.Error("3. Device time and date are correct");
      throw DravGaidConnectionError(message);
    }
    tracker_.Debug("Advertising ID: " + DravTracker::MaskGAID(id));
    tracker_.Debug(fmt::format("Limit Ad Tracking Enabled: {0}", limited ? "True" : "False"));
    // The player's choice wins over whatever id the device still hands out.
    if (limited) {
      tracker_.SetGAID(DravTracker::kZeroGAID);
      tracker_.Debug("Note: User has enabled 'Limit Ad Tracking'");
      // True although the id is all zeros: the player's choice is a settled answer, and false
      // would make GetGAID log a failure.
      return true;
    }
    if (id.empty() || id == DravTracker::kZeroGAID) {
      tracker_.Error("Received invalid or null Advertising ID");
      return false;
    }
    tracker_.SetGAID(id);
    tracker_.Debug("Successfully obtained Google Advertising ID: " + DravTracker::MaskGAID(id));
    return true;
  } catch (const DravGaidConnectionError&) {
    // Needed ahead of the general handler: the error is a std::runtime_error, so the clause below
    // would otherwise turn it into false and no retry would follow.
    throw;
  } catch (const std::exception& e) {
    tracker_.Error(std::string("Failed to get Google Advertising ID: ") + e.what());
    tracker_.Error("Stack trace: " + StackTraceOf(e));
    return false;
  }
}

}  // namespace services
