<path d="M 16 21 L 16 40" stroke="{{T2}}"/><rect x="9" y="28" width="5" height="4" fill="{{T2}}"/><rect x="18" y="28" width="5" height="4" fill="{{T2}}"/>
