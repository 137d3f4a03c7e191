// The proxy pair: parse and format as the options see them, and the environment as source.
#include <gtest/gtest.h>

#include <map>

#include "platform/ProxyStore.h"

TEST(ProxyStore, ParsesTheServerEntries) {
  struct Case {
    bool hasEnable;
    int32_t enable;
    const char* server;
    ProxyFields expected;
  } cases[] = {
      {true, 0, "http=a:1", {0, "old", "1", "", ""}},  // disabled: addresses untouched
      {false, 1, "http=a:1", {0, "old", "1", "", ""}},  // no value at all: no proxy
      {true, 1, "HTTP=Proxy.Example.COM:8080", {1, "proxy.example.com", "8080", "", ""}},
      {true, 1, "proxy:3128", {0, "old", "1", "", ""}},  // no scheme prefix: mode unchanged
      {true, 1, "http=h:80;socks=s:1080", {2, "h", "80", "s", "1080"}},
      {true, 1, "socks=s:1080 http=h:80", {1, "h", "80", "s", "1080"}},
      {true, 1, "ftp=f:21;;http=h:80", {1, "h", "80", "", ""}},
      {true, 1, "http=hostonly", {1, "hostonly", "", "", ""}},
      {true, 1, "http=[::1]:8080", {1, "[::1]", "8080", "", ""}},
  };
  for (const Case& c : cases) {
    ProxyFields f{0, "old", "1", "", ""};
    parseProxySettings({c.hasEnable, c.enable, c.server}, f);
    EXPECT_EQ(f.ProxyType, c.expected.ProxyType) << c.server;
    EXPECT_EQ(f.HttpIP, c.expected.HttpIP) << c.server;
    EXPECT_EQ(f.HttpPort, c.expected.HttpPort) << c.server;
    EXPECT_EQ(f.SocksIP, c.expected.SocksIP) << c.server;
    EXPECT_EQ(f.SocksPort, c.expected.SocksPort) << c.server;
  }
}

TEST(ProxyStore, FormatsOneEntryForTheMode) {
  struct Case {
    uint8_t mode;
    int32_t enable;
    const char* server;
  } cases[] = {{0, 0, "http=a:1;socks=b:2"}, {1, 1, "http=h:80"}, {2, 1, "socks=s:1080"}};
  for (const Case& c : cases) {
    ProxyRegistryValues v{true, 1, "http=a:1;socks=b:2"};
    formatProxySettings({c.mode, "h", "80", "s", "1080"}, v);
    EXPECT_EQ(v.ProxyEnable, c.enable);
    EXPECT_EQ(v.ProxyServer, c.server);
  }
}

TEST(ProxyStore, ReadsHostAndPortOutOfProxyUrls) {
  std::pair<const char*, const char*> cases[] = {
      {"http://proxy:3128/", "proxy:3128"},
      {"http://user:secret@proxy.lan:8080", "proxy.lan:8080"},
      {"proxy.lan", "proxy.lan:1080"},
      {"socks5h://[::1]:9050", "[::1]:9050"},
      {"http://", ""},
      {"", ""},
  };
  for (auto [url, expected] : cases) EXPECT_EQ(proxyHostPort(url), expected) << url;
}

TEST(ProxyStore, TakesTheEnvironmentsProxies) {
  struct Case {
    std::map<std::string, std::string> env;
    int32_t enable;
    const char* server;
  } cases[] = {
      {{}, 0, ""},
      {{{"http_proxy", ""}}, 0, ""},
      {{{"HTTP_PROXY", "http://p:3128"}}, 1, "http=p:3128"},
      {{{"http_proxy", "http://low:1"}, {"HTTP_PROXY", "http://up:2"}}, 1, "http=low:1"},
      {{{"all_proxy", "http://notsocks:1"}}, 0, ""},
      {{{"ALL_PROXY", "socks5://s:1080"}}, 1, "socks=s:1080"},
      {{{"all_proxy", "socks4://s:1"}, {"http_proxy", "h:2"}}, 1, "socks=s:1;http=h:2"},
  };
  for (const Case& c : cases) {
    auto v = proxyValuesFromEnvironment([&](const char* n) -> const char* {
      auto it = c.env.find(n);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_TRUE(v.HasEnable);
    EXPECT_EQ(v.ProxyEnable, c.enable) << c.server;
    EXPECT_EQ(v.ProxyServer, c.server);
  }
  // Both proxies set: the HTTP one decides the mode for our HTTP requests.
  ProxyFields f;
  parseProxySettings({true, 1, "socks=s:1;http=h:2"}, f);
  EXPECT_EQ(f.ProxyType, 1);
  EXPECT_EQ(f.SocksIP, "s");
}
