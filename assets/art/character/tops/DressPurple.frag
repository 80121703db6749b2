<path d="M 7 30 L 25 30 L 28 40 L 4 40 Z" fill="{{T1}}"/><path d="M 7 30 L 25 30" stroke="{{T2}}" stroke-width="1.5"/><path d="M 13 21 L 16 26 L 19 21" fill="{{T2}}"/>
