// ACLs for tests, set from their text and told as text (numeric ids).
#pragma once

#include <acl/libacl.h>
#include <sys/acl.h>

#include <string>

// Sets the ACL in `text`; its mask, where it needs one and `text` gives none, is what its entries
// give together.
inline bool SetAcl(const std::string& path, const std::string& text, acl_type_t type = ACL_TYPE_ACCESS) {
    acl_t acl = acl_from_text(text.c_str());
    if (acl && acl_valid(acl) != 0) acl_calc_mask(&acl);
    const bool set = acl && acl_set_file(path.c_str(), type, acl) == 0;
    if (acl) acl_free(acl);
    return set;
}

// The access ACL of the file at `path`; "" where it has none.
inline std::string AclText(const std::string& path) {
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return "";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    std::string out = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return out;
}

// An ACL that fills the room the file system has for one: `text` and as many named users (read
// only) as the file at `path` takes beside it, found by halving. False where no limit was found
// below 20000 entries. A rewrite that needs one entry more cannot have it.
inline bool FillAclRoom(const std::string& path, const std::string& text) {
    const auto withUsers = [&](int count) {
        std::string full = text;
        for (int i = 0; i < count; ++i) full += ",u:" + std::to_string(20000 + i) + ":r--";
        return full;
    };
    int fits = 0, fails = 20000;
    while (fails - fits > 1) {
        const int count = (fits + fails) / 2;
        (SetAcl(path, withUsers(count)) ? fits : fails) = count;
    }
    return fails < 20000 && SetAcl(path, withUsers(fits));
}
