#pragma once
// What the save system needs of the backend client: the login state and the player's own user
// data. Answers arrive later, on the main thread, through exactly one of the two callbacks.

#include <functional>
#include <map>
#include <optional>
#include <string>

class SaveBackend {
public:
    using UserData = std::map<std::string, std::string>;
    using Error = std::function<void(const std::string& message)>;

    virtual ~SaveBackend() = default;
    virtual bool IsClientLoggedIn() const = 0;
    // All of the player's own user data records (no key filter).
    virtual void GetUserData(std::function<void(const UserData&)> onSuccess, Error onError) = 0;
    // Sets each key to its value; a key without a value is removed.
    virtual void UpdateUserData(std::map<std::string, std::optional<std::string>> data, std::function<void()> onSuccess,
                                Error onError) = 0;
};
