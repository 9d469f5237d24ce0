#pragma once
// Components served by another program. A class is registered under
// HKEY_LOCAL_MACHINE "Software\Classes\CLSID\{...}\LocalServer32", whose
// default value is the server's command line: an absolute path and its
// arguments, split at blanks ("quoted words" may hold blanks). Nothing runs
// it through a shell.
//
// CoCreateInstance starts the server with its end of a socket pair as file
// descriptor 3 (QUILLON_COM_FD names it) and exports a small greeting object
// there as object 1. The server exports its own object as its root and, once
// ready, calls the greeting's "Ready" method; a server that does not greet
// within the channel's call limit is ended and the creation fails. The caller
// gets the server's root as an IDispatch proxy, or for another interface the
// adapter registered for it (RegisterComInterface) wrapped around that proxy.
//
// When the last reference goes, the connection is closed and the server is
// given the channel's call limit to end; after that it is killed. No server
// process outlives its object.
#include <string>
#include <vector>

#include "Com/Automation.h"
#include "Win32/WinTypes.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
constexpr HRESULT CO_E_APPNOTFOUND = static_cast<HRESULT>(0x800401F5u);

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object);
// A served component runs as soon as it is created.
HRESULT OleRun(IUnknown* object);

namespace Platform {

// Builds the object handed out for iid around the server's root (the adapter
// takes its own reference on it).
using ComInterfaceAdapter = IUnknown* (*)(IDispatch* serverRoot);
void RegisterComInterface(REFIID iid, ComInterfaceAdapter adapter);

// The registry key of a class's server command line.
std::string ComServerKey(REFCLSID clsid);
// Writes the class's server command line; false when the registry refuses.
bool RegisterComServer(REFCLSID clsid, const std::string& commandLine);
void UnregisterComServer(REFCLSID clsid);

// Splits a server command line into words; false for an unclosed quote, no
// words, or a first word that is not an absolute path.
bool SplitComServerCommand(const std::string& commandLine, std::vector<std::string>& words);

// False once the server behind a root handed out by CoCreateInstance has
// closed its connection (or for an object that is not such a root).
bool IsComServerConnected(IDispatch* serverRoot);

// Server processes started by this process, and those not yet ended.
int ComServersStarted();
int ComServersRunning();

}  // namespace Platform
