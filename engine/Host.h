#pragma once
// Named operations the host application registers; the game looks one up by
// name and shape at each call and falls back when it is missing.
#include <functional>
#include <map>
#include <string>

namespace eng {

class HostRegistry {
public:
    static HostRegistry& instance();

    using TextIn = std::function<void(const std::string&)>;
    using Plain = std::function<void()>;
    using BoolOut = std::function<bool()>;

    void registerTextIn(const std::string& name, TextIn fn);
    void registerPlain(const std::string& name, Plain fn);
    void registerBoolOut(const std::string& name, BoolOut fn);
    void unregister(const std::string& name);
    void clear();

    // Nothing when no operation of that name has that shape.
    const TextIn* findTextIn(const std::string& name) const;
    const Plain* findPlain(const std::string& name) const;
    const BoolOut* findBoolOut(const std::string& name) const;

private:
    std::map<std::string, TextIn> textIn_;
    std::map<std::string, Plain> plain_;
    std::map<std::string, BoolOut> boolOut_;
};

}  // namespace eng
