#pragma once
// The maker's addresses the menu uses. No value is built in: each is a setting, empty by
// default, and what needs one stays inert without it (no menu request, no router address,
// no store link).
//   "menuServerHost"      the menu server's host (and port): the menu request and its archive
//   "routerHost"          the request router's host: manual, support and news pages
//   "storeAppPageUrl"     the store's page of an application, followed by its store name
//   "storeMakerPageUrl"   the maker's page in the store, when the edition has no store name
//   "storeShortLinkBase"  the store's short links, followed by the store name (tell a friend)
//   "storeLinkPrefixes"   the beginnings of store addresses that menu pages leave the program
//                         for, separated by blanks
//   "affiliateUrlHost"    the affiliate-link service whose links carry their target after "URL="
//   "affiliateParmHost"   the one whose links carry it after "PARM1="

#include "Platform/Defaults/UserDefaults.h"

#include <string>
#include <vector>

struct GlobalMenuSettings {
    std::string menuServerHost;
    std::string routerHost;
    std::string storeAppPageUrl;
    std::string storeMakerPageUrl;
    std::string storeShortLinkBase;
    std::vector<std::string> storeLinkPrefixes;
    std::string affiliateUrlHost;
    std::string affiliateParmHost;

    static GlobalMenuSettings FromDefaults(const Platform::UserDefaults& defaults);
};
