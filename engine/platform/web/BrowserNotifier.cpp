/*
 * Shows delayed notifications through the browser. The C++ methods call JavaScript helpers, which
 * keep their timers and shown notifications in Module.mkNotifications. A permission request parks
 * its callback in Pending, and the page's answer comes back through the exported function at the
 * end, which calls it once.
 */
#include "engine/platform/BrowserNotifier.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {
// The page's side: its timers, the notifications it showed, and the answer
// to a permission request, handed back through mk_notifications_answered.
EM_JS(int, mk_notifications_available, (), { return typeof Notification !== "undefined" ? 1 : 0; });

EM_JS(int, mk_notifications_permitted, (), {
  return typeof Notification !== "undefined" && Notification.permission === "granted" ? 1 : 0;
});

// Browsers may answer through the callback, the returned promise or both, so both are wired up and
// the answered flag lets just the first one through. A missing API or an exception counts as a
// refusal, so the caller still gets its answer.
EM_JS(void, mk_notifications_request, (), {
  let answered = false;
  const answer = (permission) => {
    if (answered) return;
    answered = true;
    _mk_notifications_answered(permission === "granted" ? 1 : 0);
  };
  if (typeof Notification === "undefined") return answer("denied");
  try {
    const asked = Notification.requestPermission(answer);
    if (asked && asked.then) asked.then(answer, () => answer("denied"));
  } catch (e) {
    console.warn("Mergekeep: the browser would not ask for notifications: " + e.message);
    answer("denied");
  }
});

// Both texts are copied at once, because the pointers need not outlive this call while the timer
// does. Visibility and permission are checked when the time is up, not when it is set. setTimeout
// takes at most 2147483647 ms, so longer waits are chained: 30 days (2592000000 ms) is one full
// step and then 444516353 ms.
EM_JS(void, mk_notifications_show_after, (double ms, const char* titleText, const char* bodyText), {
  const title = UTF8ToString(titleText);
  const options = { body: UTF8ToString(bodyText), icon: "icons/icon-192.png", badge: "icons/icon-192.png",
                    tag: "mergekeep-chest" };
  const mine = Module.mkNotifications = Module.mkNotifications || { timers: new Set(), shown: [] };
  const show = () => {
    if (!document.hidden || Notification.permission !== "granted") return;
    const inPage = () => {
      try {
        mine.shown.push(new Notification(title, options));
        console.log("Mergekeep: notification shown: " + title);
      } catch (e) {
        console.warn("Mergekeep: the notification could not be shown: " + e.message);
      }
    };
    const worker = navigator.serviceWorker;
    if (!worker) return inPage();
    worker.getRegistration().then((registration) => {
      if (!registration || !registration.active) return inPage();
      return registration.showNotification(title, options).then(
        () => console.log("Mergekeep: notification shown: " + title));
    }).catch(inPage);
  };
  const wait = (left) => {
    const step = Math.min(Math.max(left, 0), 2147483647);
    const timer = setTimeout(() => {
      mine.timers.delete(timer);
      if (left > step) wait(left - step); else show();
    }, step);
    mine.timers.add(timer);
  };
  wait(ms);
});

EM_JS(void, mk_notifications_cancel_all, (), {
  const mine = Module.mkNotifications;
  if (mine) {
    mine.timers.forEach((timer) => clearTimeout(timer));
    mine.timers.clear();
    mine.shown.forEach((shown) => shown.close());
    mine.shown = [];
  }
  if (navigator.serviceWorker) {
    // Notifications shown through the service worker are not in mine.shown, so they are found by
    // their tag instead.
    navigator.serviceWorker.getRegistration().then((registration) => registration &&
      registration.getNotifications({ tag: "mergekeep-chest" }).then((list) => list.forEach((n) => n.close())))
      .catch(() => {});
  }
});

// The set is created by the first ShowAfter, so before that the count is 0. A chained wait has one
// timer at a time and counts once.
EM_JS(int, mk_notifications_waiting, (), { return Module.mkNotifications ? Module.mkNotifications.timers.size : 0; });

std::function<void(bool)>& Pending() {
  static std::function<void(bool)> answered;
  return answered;
}
}  // namespace

bool BrowserNotifier::InPage() { return true; }
bool BrowserNotifier::Available() { return mk_notifications_available() != 0; }

void BrowserNotifier::RequestPermission(std::function<void(bool)> answered) {
  // Stored before asking, because the answer can arrive inside the request itself, as when the
  // page has no Notification.
  Pending() = std::move(answered);
  mk_notifications_request();
}

bool BrowserNotifier::Permitted() { return mk_notifications_permitted() != 0; }

void BrowserNotifier::ShowAfter(double seconds, const std::string& title, const std::string& body) {
  mk_notifications_show_after(seconds * 1000.0, title.c_str(), body.c_str());
}

void BrowserNotifier::CancelAll() { mk_notifications_cancel_all(); }

int BrowserNotifier::waiting() { return mk_notifications_waiting(); }

}  // namespace engine

// The browser's answer to the permission request.
extern "C" EMSCRIPTEN_KEEPALIVE void mk_notifications_answered(int granted) {
  // Taken out and cleared before the call, so the callback can make a new request without its own
  // callback being wiped afterwards.
  std::function<void(bool)> answered = std::move(engine::Pending());
  engine::Pending() = nullptr;
  if (answered) answered(granted != 0);
}
