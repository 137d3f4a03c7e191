// The user's internet proxy settings in the form of the "ProxyEnable" / "ProxyServer" pair,
// taken from the environment instead of a system registry, and their mapping to the proxy
// fields of the general options.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The stored pair. `HasEnable` is false when nothing says whether a proxy is configured.
struct ProxyRegistryValues {
  bool HasEnable = false;
  int32_t ProxyEnable = 0;
  std::string ProxyServer;  // entries such as "http=host:port;socks=host:port"
};

// The proxy fields of the general options.
struct ProxyFields {
  uint8_t ProxyType = 0;  // 0 none, 1 HTTP proxy, 2 SOCKS proxy
  std::string HttpIP, HttpPort, SocksIP, SocksPort;
};

// Fills `fields` from the stored pair: ProxyEnable 0 (or missing) gives mode 0 and keeps the
// addresses; otherwise each "http=" / "socks=" entry (compared in lower case) sets the mode and
// its address, a later entry overriding the mode of an earlier one; other entries are ignored.
void parseProxySettings(const ProxyRegistryValues& values, ProxyFields& fields);

// Writes mode and address into the pair: mode 0 only clears ProxyEnable; modes 1 and 2 set it
// and replace ProxyServer by the single entry of that mode.
void formatProxySettings(const ProxyFields& fields, ProxyRegistryValues& values);

// "scheme://user:password@host:port/path" -> "host:port"; a missing port becomes 1080, the
// default proxy port of the usual command-line tools. Empty when there is no host.
std::string proxyHostPort(std::string_view url);

// The pair that describes the environment's proxies: http_proxy (or HTTP_PROXY) as an HTTP
// proxy, all_proxy (or ALL_PROXY) with a socks scheme as a SOCKS proxy. An HTTP proxy is the
// more specific one for our HTTP requests, so its entry comes last and decides the mode.
ProxyRegistryValues proxyValuesFromEnvironment(
    const std::function<const char*(const char*)>& getEnv);

// The store the main window reads at start-up and writes after the settings dialog. Writing
// changes only this in-memory copy: nothing outside the program is altered.
class ProxyStore {
public:
  ProxyStore();  // from the process environment
  explicit ProxyStore(ProxyRegistryValues values) : values_(std::move(values)) {}
  const ProxyRegistryValues& values() const { return values_; }
  void setValues(const ProxyRegistryValues& values) { values_ = values; }

private:
  ProxyRegistryValues values_;
};
