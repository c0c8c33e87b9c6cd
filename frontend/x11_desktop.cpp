/*
 * Looks up libX11's functions at run time, so a missing library makes the calls do nothing. After
 * CatchX11WindowErrors installs NoteWindowError, that handler sets the flag X11WindowLost reads;
 * nothing here clears it, so one lost window counts for the rest of the process.
 */
#include "frontend/x11_desktop.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace pc {

namespace {

bool windowLost = false;

void* X11Library() {
  static void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  return library;
}

template <typename Function>
Function* X11Function(const char* name) {
  void* library = X11Library();
  return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

int NoteWindowError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) windowLost = true;
  return 0;
}

}  // namespace

std::optional<bool> X11WindowManagerRuns() {
  auto* open = X11Function<decltype(XOpenDisplay)>("XOpenDisplay");
  auto* close = X11Function<decltype(XCloseDisplay)>("XCloseDisplay");
  auto* attributes = X11Function<decltype(XGetWindowAttributes)>("XGetWindowAttributes");
  auto* root = X11Function<decltype(XDefaultRootWindow)>("XDefaultRootWindow");
  if (!open || !close || !attributes || !root) return std::nullopt;
  Display* display = open(nullptr);
  if (!display) return std::nullopt;
  XWindowAttributes a{};
  const bool known = attributes(display, root(display), &a) != 0;
  close(display);
  if (!known) return std::nullopt;
  // X lets one client at a time select this mask on a window, and a window manager does so on the
  // root. all_event_masks joins the selections of all clients, so this separate connection sees
  // it.
  return (a.all_event_masks & SubstructureRedirectMask) != 0;
}

void CatchX11WindowErrors() {
  if (auto* set = X11Function<decltype(XSetErrorHandler)>("XSetErrorHandler")) set(NoteWindowError);
}

bool X11WindowLost() {
  return windowLost;
}

}  // namespace pc
